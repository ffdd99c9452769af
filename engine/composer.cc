#include "recipe_interpreter.h"
#include "saying_maker.h"

namespace pondermill {

namespace {

// Composes from a maker's lists with its random source: every draw takes its entry out of
// its list.
class CMakerComposer {
public:
    using Text = std::string_view;

    CMakerComposer(CSayingMaker& maker, CRandomSource& random, std::string& body)
        : m_maker(maker), m_random(random), m_body(body)
    {
    }

    int NextRandom() { return m_random.Next(); }

    template <DrawSite Site>
    std::string_view Draw()
    {
        return (m_maker.*Site.list).Draw(m_random);
    }

    void Append(std::string_view fragment) { m_body += fragment; }

    template <Shape S>
    void AppendShaped(std::string_view text)
    {
        pondermill::AppendShaped(m_body, text, S);
    }

    std::size_t BodyLength() const { return m_body.size(); }
    void ReplaceBody(std::string_view canned) { m_body = canned; }

private:
    CSayingMaker& m_maker;
    CRandomSource& m_random;
    std::string& m_body;
};

}  // namespace

std::string CSayingMaker::MakeSaying() { return MakeTracedSaying().saying; }

SayingTrace CSayingMaker::MakeTracedSaying()
{
    const std::uint64_t takenBefore = m_random.NumbersTaken();
    RefillLists();
    SayingTrace trace;
    trace.saying.reserve(2 * kBodyLengthLimit);
    CMakerComposer composer(*this, m_random, trace.saying);
    trace.templateNumber = ComposeSaying(composer);
    trace.randomNumbersTaken = static_cast<int>(m_random.NumbersTaken() - takenBefore);
    return trace;
}

}  // namespace pondermill
