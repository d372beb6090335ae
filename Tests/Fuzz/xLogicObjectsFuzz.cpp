// libFuzzer target: any bytes as one of the logic objects (script values,
// counters, timers, probes, script parameters, components and calls, their
// states) or the user-profile list, in the binary or the text format (see
// xLogicObjectsFuzz.h). A damaged input must fail cleanly; one that loads
// is written again, and those bytes must load and write back the same.
#include "Common/Basis/Serialization/xSerializable.h"
#include "Tests/Fuzz/xFuzzQuietLog.h"
#include "Tests/Fuzz/xFuzzRoundTrip.h"
#include "Tests/Fuzz/xLogicObjectsFuzz.h"
#include "Tests/Support/xStartReflection.h"

#include <cstdint>
#include <cstdlib>
#include <string>

namespace
{
// A new object of the class, destroyed with it.
class xCMade
{
public:
    explicit xCMade(xIMetaClass const& meta) : m_pClass(&meta), m_pObject(meta.CreateObject()) {}
    ~xCMade()
    {
        if (m_pObject)
            m_pClass->DestroyObject(m_pObject);
    }
    xCMade(xCMade const&) = delete;
    xCMade& operator=(xCMade const&) = delete;
    xISerializable* Get() const { return static_cast<xISerializable*>(m_pObject); }

private:
    xIMetaClass const* m_pClass;
    void* m_pObject;
};
} // namespace

extern "C" int LLVMFuzzerTestOneInput(std::uint8_t const* data, std::size_t size)
{
    xStartReflectionForTests();
    xFuzzQuietLog();
    if (size == 0)
        return 0;
    static std::vector<xIMetaClass const*> const s_vClasses = xLogicObjectsFuzzClasses();
    bool const bText = (data[0] & 1) != 0;
    xIMetaClass const* const pClass = s_vClasses[(data[0] >> 1) % s_vClasses.size()];
    if (!pClass)
        std::abort();
    xCMade oFirst(*pClass);
    if (!oFirst.Get())
        std::abort();
    if (!xFuzzLoad(*oFirst.Get(), data + 1, size - 1, bText))
        return 0;
    xCMade oAgain(*pClass);
    xFuzzExpectRewrite(*oFirst.Get(), *oAgain.Get(), bText);
    return 0;
}
