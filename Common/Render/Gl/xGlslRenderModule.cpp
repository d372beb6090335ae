// The GLSL render module.
#include "Common/Render/Gl/xGlslRenderModule.h"

#include "Common/Basis/Reflection/xRegisterClass.h"
#include "Common/Kernel/Streams/xConfigFile.h"

// Keeps the state that ties a GLSL program to its texture units. Constructor and InitializeModule
// both go through _ClearTextureUnits, so a location reads -1 until a unit is given to it.
xREGISTER_CLASS(xCGlslRenderModule);

xCGlslRenderModule::xCGlslRenderModule()
{
    // The array has no initializer in the class, so its entries would be indeterminate without
    // this.
    _ClearTextureUnits();
}

void xCGlslRenderModule::InitializeModule()
{
    xIGlRenderModule::InitializeModule();
    m_u32BoundProgram = 0;
    m_pBoundShaderInfo = nullptr;
    // Without a config file the flag keeps its value.
    if (m_pConfigFile)
        m_pConfigFile->ReadBool("Render", "UseLocalBinaryCache", m_bBinaryCacheEnabled);
    _ClearTextureUnits();
}

xIMetaClass* xCGlslRenderModule::GetMetaClass() const
{
    return xCTRegisterClass<xCGlslRenderModule>::ms_pMetaClass;
}

xUInt32 xCGlslRenderModule::GetClassId() const
{
    return c_u32MetaClassId;
}

void xCGlslRenderModule::_ClearTextureUnits()
{
    for (xInt32& i32Unit : m_ai32TextureUnits)
        i32Unit = -1;
    m_i32HighestTableIndex = 0;
    m_u32NextTextureUnit = 0;
}
