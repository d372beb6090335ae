// A tape serializer for the extent tests: saving appends every value with its
// name, loading plays a tape back, failing on a type mismatch or at its end.
// The file version is the test's to choose.
#pragma once

#include "Common/Basis/Serialization/xSerializer.h"
#include "Common/Basis/Reflection/xVersion.h"

#include <deque>
#include <string>

namespace xExtentTest
{
struct xSTapeValue
{
    char m_cType; // 'u' unsigned, 'i' int, 'f' float
    std::string m_sName;
    double m_dValue;
    bool operator==(xSTapeValue const&) const = default;
};

class xCTapeSerializer : public xISerializer
{
public:
    using xISerializer::Serialize;

    explicit xCTapeSerializer(bool saving, xCVersion version = xCVersion(1, 12))
        : m_bSaving(saving), m_oVersion(version)
    {
    }

    std::deque<xSTapeValue> m_aTape;
    // Loading fails at this many values read (never when negative).
    int m_iFailAfter = -1;

    bool IsSaving() const override { return m_bSaving; }
    xCVersion GetFileVersion() const override { return m_oVersion; }

    bool Serialize(int& value, char const* name) override { return _Value('i', value, name); }
    bool Serialize(unsigned int& value, char const* name) override { return _Value('u', value, name); }
    bool Serialize(float& value, char const* name) override { return _Value('f', value, name); }

    bool Serialize(xISerializable&, char const*) override { return false; }
    bool Serialize(long long&, char const*) override { return false; }
    bool Serialize(unsigned long long&, char const*) override { return false; }
    bool Serialize(bool&, char const*) override { return false; }
    bool Serialize(unsigned char&, char const*) override { return false; }
    bool Serialize(xCTString<char>&, char const*) override { return false; }
    bool Serialize(xCTString<wchar_t>&, char const*) override { return false; }
    bool Serialize(char*, unsigned, char const*) override { return false; }
    bool Serialize(wchar_t*, unsigned, char const*) override { return false; }
    bool Serialize(void*, unsigned, char const*) override { return false; }

private:
    template <class T>
    bool _Value(char type, T& value, char const* name)
    {
        if (m_bSaving)
        {
            m_aTape.push_back({type, name ? name : "", double(value)});
            return true;
        }
        if (m_aTape.empty() || m_aTape.front().m_cType != type || m_iFailAfter == 0)
            return false;
        if (m_iFailAfter > 0)
            --m_iFailAfter;
        value = T(m_aTape.front().m_dValue);
        m_aTape.pop_front();
        return true;
    }

    bool m_bSaving;
    xCVersion m_oVersion;
};
} // namespace xExtentTest
