#include "random_source.h"
#include "recipe_interpreter.h"
#include "saying_maker.h"

namespace pondermill {

namespace {

// Composes from the maker's lists: every draw takes its entry out of its list.
class CMakerComposer {
public:
    using Text = std::string_view;

    CMakerComposer(CSayingMaker& maker, std::string& body) : m_maker(maker), m_body(body) {}

    static int NextRandom() { return pondermill::rand(); }

    // The view stays valid while the saying is composed: nothing is added to a list meanwhile.
    template <DrawSite Site>
    std::string_view Draw()
    {
        return (m_maker.*Site.list).DrawView();
    }

    void Append(std::string_view fragment) { m_body += fragment; }

    template <Shape S>
    void AppendShaped(std::string_view text)
    {
        pondermill::AppendShaped(m_body, text, S);
    }

    std::size_t BodyLength() const { return m_body.size(); }
    void ReplaceBody(std::string_view readyMade) { m_body = readyMade; }

private:
    CSayingMaker& m_maker;
    std::string& m_body;
};

}  // namespace

void ComposeBody(int templateNumber, CSayingMaker& maker, std::string& body)
{
    CMakerComposer composer(maker, body);
    ComposeTemplate(templateNumber, composer);
}

std::string CSayingMaker::MakeSaying() { return MakeTracedSaying().saying; }

SayingTrace CSayingMaker::MakeTracedSaying()
{
    const std::uint64_t takenBefore = RandomNumbersTaken();
    RefillLists();
    SayingTrace trace;
    trace.saying.reserve(2 * kBodyLengthLimit);
    CMakerComposer composer(*this, trace.saying);
    trace.templateNumber = ComposeSaying(composer);
    trace.randomNumbersTaken = static_cast<int>(RandomNumbersTaken() - takenBefore);
    return trace;
}

}  // namespace pondermill
