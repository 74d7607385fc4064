#pragma once

#include <QString>

#include <optional>
#include <vector>

// The list of WU-protocol servers as Main.ini keeps it: one section
// [WUProtocolN] per server, N from 1 with gaps allowed. N is the server's
// identity: its outbox rows and status are stored under its number, so a
// server keeps its queue when its name, address or password change, and a
// number is never given to a new server once it was used.
namespace WuProtocolSections {

// 12 for "WUProtocol12" (in any case); nothing for any other section name.
std::optional<int> AccountOf(const QString& section);
// "WUProtocol12".
QString SectionOf(int account);
// The numbers of the sections the file holds, ascending, each once.
std::vector<int> Accounts(const QString& mainIniPath);
// The server [Custom] Section names as the custom server's account.
std::optional<int> CustomServerAccount(const QString& mainIniPath);
// The number a new server takes: above every section present and every
// number given before ([Up] LastWUProtocol).
int NextAccount(const QString& mainIniPath);
// Notes that the number was given, so that NextAccount never gives it again.
void NoteGiven(const QString& mainIniPath, int account);

} // namespace WuProtocolSections
