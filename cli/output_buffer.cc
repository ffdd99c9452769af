#include "output_buffer.h"

#include <poll.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <climits>
#include <cstring>

namespace pondermill {

namespace {

int KindOf(int fileDescriptor)
{
    struct stat status = {};
    return fstat(fileDescriptor, &status) == 0 ? static_cast<int>(status.st_mode & S_IFMT) : 0;
}

}  // namespace

COutputBuffer::COutputBuffer(int fileDescriptor) : m_fileDescriptor(fileDescriptor)
{
    const int kind = KindOf(fileDescriptor);
    m_kind = kind == S_IFIFO || kind == S_IFSOCK ? Kind::PipeOrSocket
             : kind == S_IFREG                   ? Kind::RegularFile
                                                 : Kind::Other;
}

void COutputBuffer::StopWhen(const std::atomic<bool>& interrupted) { m_interrupted = &interrupted; }

bool COutputBuffer::Append(std::string_view lines)
{
    if (m_used + lines.size() > m_buffer.size() && !Flush()) {
        return false;
    }
    if (lines.size() > m_buffer.size()) {
        return WriteAll(lines);
    }
    std::memcpy(m_buffer.data() + m_used, lines.data(), lines.size());
    m_used += lines.size();
    return m_errorNumber == 0;
}

bool COutputBuffer::Flush()
{
    const std::size_t held = m_used;
    m_used = 0;
    return WriteAll({m_buffer.data(), held});
}

std::string COutputBuffer::Problem() const
{
    std::string problem = "cannot write to standard output: " + std::string(std::strerror(m_errorNumber));
    if (m_kind == Kind::RegularFile && m_partialLineLength == 0) {
        problem += "; the file ends with the last whole line";
    }
    return problem;
}

bool COutputBuffer::WriteAll(std::string_view text)
{
    while (m_errorNumber == 0 && !text.empty() && !StopBeforeNextLine(text)) {
        const ssize_t written = write(m_fileDescriptor, text.data(), NextWriteLength(text));
        if (written >= 0) {
            Wrote(text.substr(0, static_cast<std::size_t>(written)));
            text.remove_prefix(static_cast<std::size_t>(written));
        } else if (errno == EAGAIN || errno == EWOULDBLOCK) {
            WaitUntilWritable();
        } else if (errno == EINTR && m_finishingCutLine) {
            GiveUpIfStuck();
        } else if (errno != EINTR) {
            m_errorNumber = errno;
            CutBackToLastWholeLine();
        }
    }
    if (m_errorNumber == 0 && m_finishingCutLine) {
        m_errorNumber = EINTR;  // the cut line is whole now, and nothing follows it
    }
    return m_errorNumber == 0;
}

// Once a signal has come, text shrinks to the rest of a line that a write cut short, and
// true tells that there is nothing more to write.
bool COutputBuffer::StopBeforeNextLine(std::string_view& text)
{
    if (m_interrupted == nullptr || !m_interrupted->load()) {
        return false;
    }
    if (m_partialLineLength == 0) {
        m_errorNumber = EINTR;
        return true;
    }
    if (!m_finishingCutLine) {
        m_finishingCutLine = true;
        if (const std::size_t lineEnd = text.find('\n'); lineEnd != std::string_view::npos) {
            text = text.substr(0, lineEnd + 1);
        }
    }
    return false;
}

std::size_t COutputBuffer::NextWriteLength(std::string_view text) const
{
    if (m_kind != Kind::PipeOrSocket || text.size() <= PIPE_BUF) {
        return text.size();
    }
    const std::size_t lastLineEnd = text.rfind('\n', PIPE_BUF - 1);
    return lastLineEnd == std::string_view::npos ? PIPE_BUF : lastLineEnd + 1;
}

void COutputBuffer::Wrote(std::string_view written)
{
    const std::size_t lastLineEnd = written.rfind('\n');
    m_partialLineLength =
        lastLineEnd == std::string_view::npos ? m_partialLineLength + written.size() : written.size() - lastLineEnd - 1;
}

// A non-blocking output that is full for the moment (a pipe whose reader is slow) is
// waited for, not taken for a failure.
void COutputBuffer::WaitUntilWritable()
{
    pollfd output{m_fileDescriptor, POLLOUT, 0};
    if (poll(&output, 1, -1) < 0) {
        if (errno != EINTR) {
            m_errorNumber = errno;
        } else if (m_finishingCutLine) {
            GiveUpIfStuck();
        }
    }
}

// Signals that find the cut line still not moving: after two, the output is taken for
// stopped. One is not enough: timeout(1) sends its signal twice, to us and to our group.
void COutputBuffer::GiveUpIfStuck()
{
    if (++m_signalsWhileStuck == 2) {
        m_errorNumber = EINTR;
    }
}

// A file that stopped growing part-way through a line (a file-size limit, a full disk)
// is cut back so that it ends with a whole line.
void COutputBuffer::CutBackToLastWholeLine()
{
    if (m_kind != Kind::RegularFile || m_partialLineLength == 0) {
        return;
    }
    const off_t end = lseek(m_fileDescriptor, 0, SEEK_CUR);
    const auto partial = static_cast<off_t>(m_partialLineLength);
    if (end >= partial && ftruncate(m_fileDescriptor, end - partial) == 0) {
        lseek(m_fileDescriptor, end - partial, SEEK_SET);
        m_partialLineLength = 0;
    }
}

}  // namespace pondermill
