// The HTTP client's memory over many requests: libcurl's allocations are counted through its
// own allocator hooks, so a handle that grows with every request shows in the normal suite.

#include "platform/net/http_client.h"

#include "peer.h"

#include <curl/curl.h>

#include <gtest/gtest.h>

#include <atomic>
#include <cstdlib>
#include <cstring>

namespace {

using namespace nettest;

// libcurl blocks alive at the moment.
std::atomic<long> liveBlocks{0};

void *countedMalloc(size_t size)
{
    void *p = std::malloc(size);
    if (p)
        ++liveBlocks;
    return p;
}
void countedFree(void *p)
{
    if (p)
        --liveBlocks;
    std::free(p);
}
void *countedRealloc(void *p, size_t size)
{
    void *q = std::realloc(p, size);
    if (!p && q)
        ++liveBlocks;
    return q;
}
char *countedStrdup(const char *s)
{
    const size_t n = std::strlen(s) + 1;
    auto *copy = static_cast<char *>(countedMalloc(n));
    if (copy)
        std::memcpy(copy, s, n);
    return copy;
}
void *countedCalloc(size_t count, size_t size)
{
    void *p = std::calloc(count, size);
    if (p)
        ++liveBlocks;
    return p;
}

// Runs before main, so libcurl starts on the counting allocator before any client exists.
const bool hooksInstalled =
    curl_global_init_mem(CURL_GLOBAL_DEFAULT, countedMalloc, countedFree, countedRealloc,
                         countedStrdup, countedCalloc) == CURLE_OK;

TEST(HttpMemoryTest, TwentyRequestsHoldNoMoreThanOne)
{
    ASSERT_TRUE(hooksInstalled);
    Scratch files;
    Scratch local;
    files.write("currentversion.txt", "[CurrentVersion]\r\nVersionData=AC\r\n");
    Peer server("http", "127.0.0.1", {"--root", files.qpath()});
    const std::string url =
        "http://127.0.0.1:" + std::to_string(server.port()) + "/files/currentversion.txt";

    net::HttpClient client;
    client.setTimeouts(quickTimeouts());
    client.addHeader("Cache-Control: no-cache");
    client.get(url, local.path("one.txt"));
    const long afterOne = liveBlocks;
    for (int i = 1; i < 20; ++i)
        client.get(url, local.path("one.txt"));
    EXPECT_EQ(liveBlocks - afterOne, 0) << "blocks still held after 20 requests";
}

} // namespace
