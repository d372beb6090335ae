// Loading one material file: a current "*.mat.xt" text with a few
// parameters, and the same material in the oldest stored form with its
// repairs. The shader each one names is found in the library after the first.
#include "Common/Basis/Serialization/xSerializable.h"
#include "Common/Basis/Serialization/xTextLoader.h"
#include "Common/Kernel/Streams/xMemoryTextStream.h"
#include "Common/Render/Shading/xMaterial.h"
#include "Tests/Support/xStartReflection.h"

#include <benchmark/benchmark.h>

#include <string>

namespace
{
std::string CurrentFile()
{
    xCMaterial oMaterial;
    oMaterial.SetShaderRef(xCResourceRef("shaders"_xs, "Wall.px.xt"_xs, nullptr));
    oMaterial.GrabParams().AddParamVec4(xCGfxId("u_color"))->SetValue(xCVec4(1, 0.5f, 0.25f, 1));
    oMaterial.GrabParams().AddParamFloat(xCGfxId("u_gloss"))->SetValue(0.5f);
    oMaterial.GrabParams().AddParamFloat(xCGfxId("u_bump"))->SetValue(2.0f);
    oMaterial.SetForceRenderPassName("scene.Decals"_xs);
    xCMemoryTextStream oStream;
    xISerializable::SaveContentToTextStream(oMaterial, oStream);
    return oStream.GetContent().Sz();
}

// Version 1.0: names of old shaders, one texture slot.
std::string OldFile()
{
    return "//XPROJECT xCTextSaver\n//V1.12\n//FLAGS=0\n*Classes=4\n*Class0=xCMaterial[5822](1.0)<[6070]\n"
           "*Class1=xIResource[6070](1.1)<[126890]\n*Class2=xIApiObject[126890](1.0)<[1941868]\n"
           "*Class3=xISerializable[1941868](1.0)\n*Objects=0\nMaterial=C0\n{\nu|=0\ns|=Wall.gl.px\ns|=Wall.gl.vx\n"
           "f|=1\nf|=1\nf|=1\nf|=1\nb|=1\nb|=0\nb|=0\nb|=1\ns|=tex\ns|=wall.png\n}\n";
}

void LoadEach(benchmark::State& state, std::string const& text)
{
    xStartReflectionForTests();
    for (auto _ : state)
    {
        xCMemoryTextStream oStream;
        oStream.WriteLine(xCTStr<char>(text.data(), unsigned(text.size())));
        xCTextLoader oLoader;
        xCMaterial oMaterial;
        bool const bLoaded = oLoader.Open(oStream) && oLoader.ProcessObjectAndPointers(oMaterial, "Material");
        if (!bLoaded)
            state.SkipWithError("the material did not load");
        benchmark::DoNotOptimize(oMaterial.GetShader());
    }
    state.SetItemsProcessed(state.iterations());
    state.SetBytesProcessed(state.iterations() * int64_t(text.size()));
}

void BM_MaterialLoadCurrent(benchmark::State& state)
{
    // The saver needs the classes before the file is made.
    xStartReflectionForTests();
    LoadEach(state, CurrentFile());
}
BENCHMARK(BM_MaterialLoadCurrent);

void BM_MaterialLoadOldest(benchmark::State& state) { LoadEach(state, OldFile()); }
BENCHMARK(BM_MaterialLoadOldest);
} // namespace
