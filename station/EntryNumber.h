#pragma once

#include <QString>

// Numbers read from what the user typed the way the console dialogs always
// have: the number the text starts with, after any blanks; a text that does
// not start with one counts as 0. "12abc" is 12, "1-" is 1, "--.-" is 0.
double LeadingNumber(const QString& text);
// The same, for whole numbers: "55.7" is 55.
int LeadingWholeNumber(const QString& text);
