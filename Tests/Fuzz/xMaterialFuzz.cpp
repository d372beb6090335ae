// libFuzzer target: any bytes as a material file ("*.mat.xt") read into a
// material under the root name "Material". A material that reads is saved
// and read back, and must read again into the same text.
#include "Common/Basis/Serialization/xSerializable.h"
#include "Common/Basis/Serialization/xTextLoader.h"
#include "Common/Kernel/Streams/xMemoryTextStream.h"
#include "Common/Render/Shading/xMaterial.h"
#include "Tests/Fuzz/xFuzzQuietLog.h"
#include "Tests/Support/xStartReflection.h"

#include <cstdint>
#include <cstdlib>
#include <string>

namespace
{
bool LoadMaterial(xCMaterial& material, char const* text, std::size_t size)
{
    xCMemoryTextStream oStream;
    oStream.WriteLine(xCTStr<char>(text, unsigned(size)));
    xCTextLoader oLoader;
    return oLoader.Open(oStream) && oLoader.ProcessObjectAndPointers(material, "Material");
}

std::string SaveMaterial(xCMaterial& material)
{
    xCMemoryTextStream oStream;
    if (!xISerializable::SaveContentToTextStream(material, oStream))
        std::abort();
    return oStream.GetContent().Sz();
}
} // namespace

extern "C" int LLVMFuzzerTestOneInput(uint8_t const* data, size_t size)
{
    xStartReflectionForTests();
    xFuzzQuietLog();
    xCMaterial oMaterial;
    if (!LoadMaterial(oMaterial, reinterpret_cast<char const*>(data), size))
        return 0;
    std::string const sSaved = SaveMaterial(oMaterial);
    xCMaterial oAgain;
    if (!LoadMaterial(oAgain, sSaved.data(), sSaved.size()) || SaveMaterial(oAgain) != sSaved)
        std::abort();
    return 0;
}
