/*
 * Supplies the fixed text lines that the Forms page loads into its list: the disclaimer that is
 * shown before working starts, and the short note that is shown once the program is in working
 * mode.
 */
#include "pricing/pages/forms/disclaimer.h"

namespace pricing {

std::vector<std::string> disclaimerLines()
{
    // The second entry must remain the marker text, because disclaimerShown compares list item 1
    // with it; adding a line above it would break that check.
    return {
        "",
        "DISCLAIMER",
        "----------",
        "",
        "  The use of \"Quendar Cabinets` Velto Pricing for Windows\" software",
        "  is completely at the user`s risk.  Quendar Cabinets, Inc. will not be",
        "  responsible for any errors, glitches, or damages inherent in this software",
        "  or caused by running the software, or for failure of the package to",
        "  function properly or to calculate correctly in any manner whatsoever.",
        "",
        "",
        "  The user also assumes the risk for any damage caused to existing",
        "  software and/or hardware which is used with this software.",
        "",
        "",
        "  Double click here with your mouse to Get Started...",
    };
}

std::vector<std::string> formsPageNote()
{
    return {
        "",
        " The Forms page will contain text after either",
        " viewing or printing a form, using the main",
        " menu View or Print selection.",
    };
}

} // namespace pricing
