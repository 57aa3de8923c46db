#pragma once

#include <QString>

namespace rpt {

// Formats a number through a display format in the usual picture language:
//   "0"  a digit that always prints        "#"  a digit that prints when significant
//   "."  the decimal point (first one)     ","  among the integer digits: group thousands
//   '..' or ".." quoted literal text       any other character: literal text
// Up to three sections separated by ";" give the positive, negative and zero forms; an empty
// or missing negative section prints the positive form with a leading "-", an empty or missing
// zero section the positive form. Literal text before the first and after the last digit
// placeholder prints around the number (so "Dealer Cost  ( 0.000 )" and "#,00.000%" work);
// a section without any digit placeholder prints as its literal text alone.
// The value is rounded to the number of decimal placeholders, halves to even on its decimal
// value (text::formatFixed).
QString formatFloat(double value, const QString &format);

} // namespace rpt
