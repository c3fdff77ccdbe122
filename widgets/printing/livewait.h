#pragma once
// Work that may wait long on something out of the program's hands (a print service out of
// reach) is done on a worker thread, while the window goes on answering the user.

#include <chrono>
#include <functional>
#include <stop_token>

enum class WaitEnd {
    Done, // the work returned
    TimedOut, // it had not returned within the bound
    Quitting, // the application is quitting
};

// Runs `work` on a thread of its own; meanwhile the calling thread (the window's) goes on
// handling its events, under the busy cursor. Returns once `work` has returned, or when it
// has not within `bound`, or when the application quits first. In the last two cases stop
// is requested of `work` and it is left to end on its own, whenever that is (the program
// does not wait for it, not even to end): it must share nothing with the caller but what
// it owns.
WaitEnd RunKeepingWindowLive(std::function<void(std::stop_token)> work, std::chrono::milliseconds bound);
