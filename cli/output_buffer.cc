#include "output_buffer.h"

#include <poll.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <climits>
#include <cstring>

namespace pondermill {

void COutputBuffer::StopWhen(const std::atomic<bool>& interrupted)
{
    m_interrupted = &interrupted;
    struct stat status = {};
    m_writesWholeLinePieces =
        fstat(m_fileDescriptor, &status) == 0 && (S_ISFIFO(status.st_mode) || S_ISSOCK(status.st_mode));
}

bool COutputBuffer::Append(std::string_view text)
{
    if (m_used + text.size() > m_buffer.size() && !Flush()) {
        return false;
    }
    if (text.size() > m_buffer.size()) {
        return WriteAll(text);
    }
    std::memcpy(m_buffer.data() + m_used, text.data(), text.size());
    m_used += text.size();
    return m_errorNumber == 0;
}

bool COutputBuffer::Flush()
{
    const std::size_t held = m_used;
    m_used = 0;
    return WriteAll({m_buffer.data(), held});
}

bool COutputBuffer::WriteAll(std::string_view text)
{
    while (m_errorNumber == 0 && !text.empty()) {
        if (m_interrupted != nullptr && m_interrupted->load()) {
            m_errorNumber = EINTR;
            break;
        }
        const ssize_t written = write(m_fileDescriptor, text.data(), NextWriteLength(text));
        if (written >= 0) {
            text.remove_prefix(static_cast<std::size_t>(written));
        } else if (errno == EAGAIN || errno == EWOULDBLOCK) {
            WaitUntilWritable();
        } else if (errno != EINTR) {
            m_errorNumber = errno;
        }
    }
    return m_errorNumber == 0;
}

std::size_t COutputBuffer::NextWriteLength(std::string_view text) const
{
    if (!m_writesWholeLinePieces || text.size() <= PIPE_BUF) {
        return text.size();
    }
    const std::size_t lastLineEnd = text.rfind('\n', PIPE_BUF - 1);
    return lastLineEnd == std::string_view::npos ? PIPE_BUF : lastLineEnd + 1;
}

// A non-blocking output that is full for the moment (a pipe whose reader is slow) is
// waited for, not taken for a failure.
void COutputBuffer::WaitUntilWritable()
{
    pollfd output{m_fileDescriptor, POLLOUT, 0};
    if (poll(&output, 1, -1) < 0 && errno != EINTR) {
        m_errorNumber = errno;
    }
}

}  // namespace pondermill
