#pragma once

#include <array>
#include <atomic>
#include <cstddef>
#include <string_view>

namespace pondermill {

// Gathers output in one large buffer and hands it to write(2) in big pieces, so that
// millions of short lines cost few system calls. After the first failed write it
// drops everything, so that a caller can stop early; ErrorNumber tells why.
class COutputBuffer {
public:
    explicit COutputBuffer(int fileDescriptor) : m_fileDescriptor(fileDescriptor) {}
    COutputBuffer(const COutputBuffer&) = delete;
    COutputBuffer& operator=(const COutputBuffer&) = delete;

    // From now on no write begins once interrupted turns true, and the output counts as
    // failed (EINTR). Into a pipe or socket, each write holds whole lines, at most PIPE_BUF
    // bytes of them, which a pipe takes whole or not at all: a signal that cuts a write
    // short, even one blocked by a reader who stopped reading, so ends the output between
    // two lines. Elsewhere writes stay large: a file takes a write whole whatever the
    // signal, and only a terminal stopped by Ctrl+S could still show a line cut.
    void StopWhen(const std::atomic<bool>& interrupted);

    // False once a write has failed.
    bool Append(std::string_view text);
    // Writes out whatever is held; false if this or an earlier write failed.
    bool Flush();
    int ErrorNumber() const { return m_errorNumber; }

private:
    bool WriteAll(std::string_view text);
    std::size_t NextWriteLength(std::string_view text) const;
    void WaitUntilWritable();

    int m_fileDescriptor;
    const std::atomic<bool>* m_interrupted = nullptr;
    bool m_writesWholeLinePieces = false;
    int m_errorNumber = 0;
    std::size_t m_used = 0;
    std::array<char, 64 * 1024> m_buffer;
};

}  // namespace pondermill
