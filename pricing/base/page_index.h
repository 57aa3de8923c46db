#pragma once

namespace pricing {

// The main window's notebook pages by their index in the notebook, in tab order.
enum class PageIndex { Quotes = 0, Customer = 1, Rooms = 2, Cabinets = 3, Forms = 4 };

} // namespace pricing
