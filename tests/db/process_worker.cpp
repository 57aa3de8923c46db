// The second workstation of db_process_test, on the QuoteHeaders table of a shared directory:
//
//   db_process_worker <dir> plain|encrypted claim|claim-at-once
//   db_process_worker <dir> plain|encrypted count <posts>
//
// "claim" claims quote 1 and appends quote 2; "claim-at-once" does so without waiting for a
// file another connection holds (it fails at once instead). "count" prints "ready", waits for a
// line on standard input (so that both workstations start together) and then claims quote 1 and
// increments its counter <posts> times. Exit code 0 when every step succeeded; otherwise
// "error <text>" on standard output and exit code 1.

#include "workstation.h"

#include "platform/db/files.h"

#include <chrono>
#include <cstdio>
#include <iostream>
#include <string>

int main(int argc, char **argv)
{
    const std::string mode = argc >= 4 ? argv[3] : "";
    const bool claim = mode == "claim" || mode == "claim-at-once";
    if ((!claim || argc != 4) && (mode != "count" || argc != 5)) {
        std::fprintf(stderr, "usage: db_process_worker <dir> plain|encrypted "
                             "claim|claim-at-once|count <n>\n");
        return 2;
    }
    const std::filesystem::path dir = argv[1];
    const db::Key key =
        std::string(argv[2]) == "encrypted" ? db::Key::fromPassword("qimt") : db::Key();
    try {
        if (claim) {
            if (mode == "claim-at-once")
                db::setBusyTimeout(std::chrono::milliseconds(0));
            dbtest::claimAndAppend(dir, key);
        } else {
            std::printf("ready\n");
            std::fflush(stdout);
            std::string go;
            std::getline(std::cin, go);
            dbtest::claimAndCount(dir, key, "child", std::stoi(argv[4]));
        }
    } catch (const std::exception &e) {
        std::printf("error %s\n", e.what());
        return 1;
    }
    return 0;
}
