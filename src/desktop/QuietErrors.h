// Keeps a library's own explanations off standard error while it does one thing, so that a player reads only the
// game's one line about it.
//
//     {
//         const QuietErrors quiet;
//         ok = SDL_Init(SDL_INIT_VIDEO) == 0;   // a missing display is explained here in lines of its own
//     }
//     if (!ok) fprintf(stderr, "quillory: ...\n");
//
// While the object lives, standard error goes nowhere; the destructor puts it back. Main thread, and only around
// calls that report their failure through a result as well.
#pragma once

#include <fcntl.h>
#include <unistd.h>

namespace Desktop {

class QuietErrors {
public:
    QuietErrors() : m_saved(::dup(STDERR_FILENO)) {
        const int nowhere = ::open("/dev/null", O_WRONLY | O_CLOEXEC);
        if (m_saved >= 0 && nowhere >= 0)
            ::dup2(nowhere, STDERR_FILENO);
        if (nowhere >= 0)
            ::close(nowhere);
    }
    ~QuietErrors() {
        if (m_saved < 0)
            return;
        ::dup2(m_saved, STDERR_FILENO);
        ::close(m_saved);
    }
    QuietErrors(const QuietErrors&) = delete;
    QuietErrors& operator=(const QuietErrors&) = delete;

private:
    int m_saved;
};

} // namespace Desktop
