#pragma once

#include <array>
#include <atomic>
#include <cstddef>
#include <string>
#include <string_view>

namespace pondermill {

// Gathers output in one large buffer and hands it to write(2) in big pieces, so that
// millions of short lines cost few system calls. It is given whole lines only, and what
// it leaves behind when it stops early is whole lines too. After the first failed write
// it drops everything, so that a caller can stop early; Problem tells why.
class COutputBuffer {
public:
    explicit COutputBuffer(int fileDescriptor);
    COutputBuffer(const COutputBuffer&) = delete;
    COutputBuffer& operator=(const COutputBuffer&) = delete;

    // From now on no line begins once interrupted turns true, and the output counts as
    // failed (EINTR). A line that a signal cut short is finished first, unless two more
    // signals find its writing stuck (a terminal stopped by Ctrl+S would wait for ever).
    // Into a pipe or socket,
    // each write holds whole lines, at most PIPE_BUF bytes of them, which a pipe takes
    // whole or not at all: even a write blocked by a reader who stopped reading so ends
    // between two lines.
    void StopWhen(const std::atomic<bool>& interrupted);

    // Takes whole lines; false once a write has failed.
    bool Append(std::string_view lines);
    // Writes out whatever is held; false if this or an earlier write failed.
    bool Flush();
    // The failed write as one line for the user.
    std::string Problem() const;

private:
    enum class Kind { Other, PipeOrSocket, RegularFile };

    bool WriteAll(std::string_view text);
    bool StopBeforeNextLine(std::string_view& text);
    std::size_t NextWriteLength(std::string_view text) const;
    void Wrote(std::string_view written);
    void WaitUntilWritable();
    void GiveUpIfStuck();
    void CutBackToLastWholeLine();

    int m_fileDescriptor;
    Kind m_kind;
    const std::atomic<bool>* m_interrupted = nullptr;
    bool m_finishingCutLine = false;
    int m_signalsWhileStuck = 0;
    std::size_t m_partialLineLength = 0;  // of the line last written, if it is not whole
    int m_errorNumber = 0;
    std::size_t m_used = 0;
    std::array<char, 64 * 1024> m_buffer;
};

}  // namespace pondermill
