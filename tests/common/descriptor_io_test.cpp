// The pipe of a long output is enlarged, and never made smaller.
#include <gtest/gtest.h>

#include <fcntl.h>
#include <unistd.h>

#include "common/descriptor_io.hpp"

namespace kovra::descriptor {
namespace {

struct Pipe {
    int fds[2] = {-1, -1};
    Pipe() { EXPECT_EQ(::pipe(fds), 0); }
    ~Pipe() {
        ::close(fds[0]);
        ::close(fds[1]);
    }
    int held() const { return ::fcntl(fds[1], F_GETPIPE_SZ); }
};

TEST(EnlargePipe, GrowsAPipeAndNeverShrinksIt) {
    Pipe pipe;
    ASSERT_LT(pipe.held(), 1 << 20);
    enlargePipe(pipe.fds[1], 1 << 20);
    EXPECT_EQ(pipe.held(), 1 << 20);
    enlargePipe(pipe.fds[1], 1 << 16);
    EXPECT_EQ(pipe.held(), 1 << 20);
}

}  // namespace
}  // namespace kovra::descriptor
