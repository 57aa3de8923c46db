// A second workstation on the activity log of user KX73PA in a shared folder, for the
// two-process tests of activitylog_test.
//
//   quote_log_writer <folder> write <who> <count>   waits for a line on standard input, then
//                                                   writes the entries "<who>0".."<who><count-1>"
//   quote_log_writer <folder> hold                  takes the log's lock, prints "held" and keeps
//                                                   it until standard input closes or it is killed
//
// "error <text>" and exit code 1 on an error.

#include "platform/os/env.h"
#include "quotes/activitylog.h"

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <iostream>
#include <string>

int main(int argc, char **argv)
{
    const bool write = argc == 5 && std::strcmp(argv[2], "write") == 0;
    if (!write && !(argc == 3 && std::strcmp(argv[2], "hold") == 0)) {
        std::fprintf(stderr, "usage: quote_log_writer <folder> write <who> <count> | hold\n");
        return 2;
    }
    try {
        os::env().setWorkingDirectory(argv[1]);
        TCL log;
        std::string line;
        if (write) {
            std::getline(std::cin, line); // both writers start together
            const int count = std::atoi(argv[4]);
            for (int i = 0; i < count; ++i)
                log.pWriteLog("KX73PA", argv[3] + std::to_string(i), 1);
            return 0;
        }
        os::env().createFolder(log.logDirectory());
        const auto lock =
            os::env().lockFile(log.lockFileName("KX73PA"), std::chrono::milliseconds(10000));
        if (!lock) {
            std::printf("error the lock stayed taken\n");
            return 1;
        }
        std::printf("held\n");
        std::fflush(stdout);
        while (std::getline(std::cin, line)) {
        }
    } catch (const std::exception &e) {
        std::printf("error %s\n", e.what());
        return 1;
    }
    return 0;
}
