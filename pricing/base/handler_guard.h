#pragma once

// The one guard of the windows' event handlers. An error that reaches a handler is shown to
// the dealer in an error box and the program goes on; an error during the first activation
// ends the start instead, because the window then has no tables to work on. Errors reach it
// two ways: a slot connected with connectGuarded catches its own (Qt's signal code must not
// be unwound), and the application's notify() catches what leaves any other event handler.

#include <QObject>

#include <cstddef>
#include <exception>
#include <string>
#include <tuple>
#include <type_traits>
#include <utility>

namespace pricing {

struct MainState;

// The state of the main window the guard reads and ends a failed start in, while there is a
// window: the user id the log is written under and the first activation. The program sets it
// when it makes the window and clears it (nullptr) when the window is gone.
void setGuardedState(MainState *state);

// The text the dealer reads for an error: a table error names its table in the dealer's words
// ("The quote table UserInfo could not be opened: the file is missing."); any other error
// gives its own message.
std::string dealerMessage(const std::exception &e);

// Shows the error in an error box (dealerMessage), writes its technical text to the activity
// log when a user id is known, and during the first activation ends the start. Never raises.
void handlerFailed(const std::exception &e);
// The same for an error that is no std::exception.
void handlerFailed();

// Runs a handler under the guard.
template <typename F> void runGuarded(F &&handler)
{
    try {
        std::forward<F>(handler)();
    } catch (const std::exception &e) {
        handlerFailed(e);
    } catch (...) {
        handlerFailed();
    }
}

namespace detail {
template <typename F, typename Tuple, std::size_t... I>
constexpr bool takesLeading(std::index_sequence<I...>)
{
    return std::is_invocable_v<F &, std::tuple_element_t<I, Tuple> &...>;
}

// Calls `f` with as many of the leading arguments as it takes, as a Qt slot is called.
template <std::size_t N, typename F, typename Tuple> void callLeading(F &f, Tuple &args)
{
    if constexpr (takesLeading<F, Tuple>(std::make_index_sequence<N>{}))
        [&]<std::size_t... I>(std::index_sequence<I...>)
        {
            f(std::get<I>(args)...);
        }
    (std::make_index_sequence<N>{});
    else callLeading<N - 1>(f, args);
}
} // namespace detail

// connect() whose slot runs under the guard; `slot` takes the leading arguments of the signal
// it wants, none to all.
template <typename Sender, typename Signal, typename Slot>
QMetaObject::Connection connectGuarded(const Sender *sender, Signal signal, const QObject *context,
                                       Slot slot)
{
    return QObject::connect(sender, signal, context, [slot](auto &&...args) mutable {
        auto tuple = std::forward_as_tuple(args...);
        runGuarded([&] { detail::callLeading<sizeof...(args)>(slot, tuple); });
    });
}

} // namespace pricing
