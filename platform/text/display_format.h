#pragma once

// Display formats: the picture language the report's fields and variables print numbers in.
//   "0"  a digit that always prints        "#"  a digit that prints when significant
//   "."  the decimal point (first one)     ","  among the integer digits: group thousands
//   '..' or ".." quoted literal text       any other character: literal text
// Up to three sections separated by ";" give the positive, negative and zero forms; an empty
// or missing negative section prints the positive form with a leading "-", an empty or missing
// zero section the positive form. Literal text before the first and after the last digit
// place prints around the number ("Dealer Cost  ( 0.000 )", "#,00.000%"); literal text
// between digit places prints where it stands, once a digit prints on its left ("00-00" of
// 1234 is "12-34"); a section without any digit place prints as its literal text alone.
// Integer digits: as many as the number has, at least the places from the first "0" on
// ("#.000" of 0 is ".000", "#,00.000" of 5 is "05.000"). Decimals: the value is rounded to the
// number of decimal places, halves to the even neighbour on its decimal value (0.125 with two
// places is "0.12", 2.675 is "2.68"), and trailing zeros beyond the last "0" are dropped.
// Always the C locale: "." before decimals, "," between thousands.

#include <string>
#include <string_view>

namespace text {

std::string formatDisplay(double value, std::string_view format);

// A piece of display format that prints `literal` exactly as it stands, whatever characters it
// holds ("Cab #0's" prints "Cab #0's", not digits), for text that comes from data.
std::string quoteLiteral(std::string_view literal);

// The text of a value without a display format: the general number format (4.5 is "4.5",
// 12 is "12"); see formatGeneral.
std::string formatUnformatted(double value);

} // namespace text
