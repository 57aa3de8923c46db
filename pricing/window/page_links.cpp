// The window's members that hand their work to a page or a menu family: the names other parts
// of the program know the window by, kept as one-line forwarders.

#include "pricing/window/main_form.h"

// --- the "Quotes" page --------------------------------------------------------------------


// --- the "Customer" page ------------------------------------------------------------------


// --- the "Rooms" page ---------------------------------------------------------------------


// --- the "Cabinets" page ------------------------------------------------------------------


// --- the "Forms" page ---------------------------------------------------------------------


// --- the menus ----------------------------------------------------------------------------


// --- the transmission and the downloads ---------------------------------------------------


// --- set-up and dialogs -------------------------------------------------------------------

