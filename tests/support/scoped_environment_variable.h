#pragma once

#include <cstdlib>
#include <optional>
#include <string>

namespace pondermill {

// Sets an environment variable (unsets it, given nullptr) for the lifetime of the object
// and puts back whatever was there before, so that a test leaves no trace in the next.
class CScopedEnvironmentVariable {
public:
    CScopedEnvironmentVariable(const char* name, const char* value) : m_name(name)
    {
        if (const char* previous = std::getenv(name)) {
            m_previous = previous;
        }
        Set(value);
    }
    ~CScopedEnvironmentVariable() { Set(m_previous ? m_previous->c_str() : nullptr); }
    CScopedEnvironmentVariable(const CScopedEnvironmentVariable&) = delete;
    CScopedEnvironmentVariable& operator=(const CScopedEnvironmentVariable&) = delete;

private:
    void Set(const char* value)
    {
        if (value) {
            setenv(m_name.c_str(), value, 1);
        } else {
            unsetenv(m_name.c_str());
        }
    }

    std::string m_name;
    std::optional<std::string> m_previous;
};

}  // namespace pondermill
