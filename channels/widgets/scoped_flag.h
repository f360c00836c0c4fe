#pragma once
// A window flag set for the length of a procedure and given back its value when the procedure
// ends, also when it ends by an exception (the error guard catches it and the window goes on).

namespace corvane::channels {

class ScopedFlag
{
public:
    ScopedFlag(bool& flag, bool value) : m_flag(flag), m_previous(flag) { m_flag = value; }
    ~ScopedFlag() { m_flag = m_previous; }
    ScopedFlag(const ScopedFlag&) = delete;
    ScopedFlag& operator=(const ScopedFlag&) = delete;

private:
    bool& m_flag;
    bool m_previous;
};

} // namespace corvane::channels
