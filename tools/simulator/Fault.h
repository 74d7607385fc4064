#pragma once

#include <chrono>
#include <cstdint>
#include <optional>
#include <vector>

// A misbehaviour of the console, injected for tests. It applies to the
// exchanges with `command` (every exchange when unset), after `after` of
// them were answered normally, for `times` exchanges (for good when unset).
struct Fault {
    enum class Kind {
        Silence,              // receive the request, never answer
        Pieces,               // answer in several TCP writes, cut at splitAt, pause between them
        WrongCommand,         // echo another inner command than the one asked
        AddressLowByteFirst,  // echo the address of a memory answer as the request sent it
        LongerDeclaredLength, // declare extraLength more bytes than the frame has
        CloseConnection,      // close the connection instead of answering
        ForgetWrite,          // answer as usual but keep nothing the request would change
        Late,                 // answer pause after the request came in: a console at that round trip
    };

    Kind kind = Kind::Silence;
    std::optional<std::uint8_t> command{};
    int after = 0;
    std::optional<int> times{};
    std::vector<int> splitAt{};          // Pieces: frame offsets where a new piece starts
    std::chrono::milliseconds pause{50}; // Pieces, Late: well under the client's 4 s deadline
    int extraLength = 10;                // LongerDeclaredLength

    // Changes the inner answer (before its checksum) as the fault says.
    void DisturbInner(std::vector<std::uint8_t>& inner) const;
    // Changes the finished frame as the fault says.
    void DisturbFrame(std::vector<std::uint8_t>& frame) const;
    // The frame as the writes that carry it: one piece unless the fault cuts it.
    std::vector<std::vector<std::uint8_t>> Cut(const std::vector<std::uint8_t>& frame) const;
};
