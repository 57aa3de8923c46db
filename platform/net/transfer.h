#pragma once

#include <chrono>
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>

namespace net {

// Limits on every transfer, so that a dead or silent server ends in a Timeout error and
// never in a hang. Whole seconds where libcurl counts in seconds.
struct Timeouts
{
    std::chrono::milliseconds connect{15000}; // TCP connect plus TLS handshake
    std::chrono::seconds reply{30};           // each command reply (greeting, login, STOR...)
    std::chrono::seconds stall{30};           // how long a transfer may run below stallBytes
    long stallBytesPerSecond = 1;
};

enum class ProgressAction { Continue, Cancel };

// Called on the caller's thread while a blocking transfer runs, many times a second while
// data moves and about once a second while waiting, so the caller can repaint its windows.
// `total` is 0 while unknown. Returning Cancel ends the transfer with ErrorKind::Cancelled.
// An exception thrown here also ends the transfer and is rethrown to the caller.
using ProgressFn = std::function<ProgressAction(std::int64_t done, std::int64_t total)>;

// Percent-encodes every byte of `name` outside the unreserved URL characters, so that the
// name reaches the server exactly as given ("$", "%", "#", spaces and all).
std::string urlPathSegment(std::string_view name);

} // namespace net
