#include "random_source.h"
#include "saying_maker.h"
#include "templates.h"

namespace pondermill {

namespace {
// A body this long or longer is replaced by a ready-made saying, so that with its
// period a saying never passes 84 characters.
constexpr std::size_t kBodyLengthLimit = 84;
}  // namespace

std::string CSayingMaker::MakeSaying() { return MakeTracedSaying().saying; }

SayingTrace CSayingMaker::MakeTracedSaying()
{
    const std::uint64_t takenBefore = RandomNumbersTaken();
    RefillLists();
    SayingTrace trace;
    trace.templateNumber = pondermill::rand() % kTemplateCount;
    std::string& body = trace.saying;
    body.reserve(2 * kBodyLengthLimit);
    ComposeBody(trace.templateNumber, *this, body);
    if (body.size() >= kBodyLengthLimit) {
        body = m_cannedSayings.DrawView();
    }
    body += '.';
    trace.randomNumbersTaken = static_cast<int>(RandomNumbersTaken() - takenBefore);
    return trace;
}

}  // namespace pondermill
