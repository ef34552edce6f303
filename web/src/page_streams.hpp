// Standard streams for the console on the page: output goes to the page's
// terminal, input comes from its keys.
#pragma once

#include <functional>
#include <istream>
#include <ostream>
#include <streambuf>
#include <string>

namespace kovra::web {

// What the console writes, handed to the page's terminal.
class PageOutputBuffer : public std::streambuf {
protected:
    std::streamsize xsputn(const char* data, std::streamsize size) override;
    int_type overflow(int_type c) override;
};

// The console's input: pieces of bytes from a source that may wait for the
// user. It reports nothing as available once a piece is used up, so the
// console shows everything it has written before it waits.
class PageInputBuffer : public std::streambuf {
public:
    // The next piece of input; empty at the end of the input.
    using PieceSource = std::function<std::string()>;
    explicit PageInputBuffer(PieceSource source) : source_(std::move(source)) {}

protected:
    int_type underflow() override;

private:
    PieceSource source_;
    std::string piece_;
};

}  // namespace kovra::web
