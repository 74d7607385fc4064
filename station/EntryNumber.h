#pragma once

#include <QString>

#include <optional>

// Numbers read from what the user typed the way the console dialogs always
// have: the number the text starts with, after any blanks; a text that does
// not start with one counts as 0. "12abc" is 12, "1-" is 1, "--.-" is 0.
double LeadingNumber(const QString& text);
// The same, for whole numbers: "55.7" is 55.
int LeadingWholeNumber(const QString& text);

// A number given whole, where no dialog's edit box stands between the user
// and the console (the command line): an optional sign, digits and at most
// one decimal point, with blanks around. Exponents, hex, inf, nan and text
// after the number are refused rather than read in part.
std::optional<double> PlainDecimalNumber(const QString& text);
