#pragma once

#include <QString>

#include <functional>
#include <optional>

// Turns a stored Password value of Main.ini into the password in the clear;
// nothing when a protected value cannot be opened. (The password vault of the
// dialogs; the core never sees how it is kept.)
using RevealPassword = std::function<std::optional<QString>(const QString& stored)>;
