#pragma once

#include <cstddef>
#include <string>
#include <string_view>

#include "random_source.h"
#include "recipe_steps.h"
#include "saying_maker.h"
#include "text_helpers.h"

namespace pondermill {

// The composer (see recipe_interpreter.h) by which a maker makes its sayings: from the
// maker's lists with its random source, so every draw takes its entry out of its list.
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

}  // namespace pondermill
