// without_a_writer.h -- runs a reader on pipes that nobody writes to, and fails the test if it waits for a writer
#pragma once

#include "tests/waiting.h"

#include <gtest/gtest.h>

#include <fcntl.h>
#include <unistd.h>

#include <chrono>
#include <future>
#include <string>
#include <vector>

// read() on a thread of its own, up to the suite's cap. A reader still waiting then (it opened a pipe blocking)
// fails the test, and is let go by a writer opening and closing each pipe, so that the suite goes on.
template <typename Read>
auto WithoutAWriter(const std::vector<std::string>& pipes, Read read)
{
    auto result = std::async(std::launch::async, read);
    if (result.wait_for(WaitCap()) != std::future_status::ready) {
        ADD_FAILURE() << "the reader waited for a writer to the pipe " << pipes.front();
        while (result.wait_for(std::chrono::milliseconds(10)) != std::future_status::ready) {
            for (const std::string& pipe : pipes) {
                const int writer = open(pipe.c_str(), O_WRONLY | O_NONBLOCK);  // fails until a reader waits
                if (writer >= 0) {
                    close(writer);
                }
            }
        }
    }
    return result.get();
}
