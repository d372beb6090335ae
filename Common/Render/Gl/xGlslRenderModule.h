// The GL ES render module of this build, created by the GL engine as its
// platform module: the GLSL side (the program-binary cache setting, the
// bound program and the texture units handed to its uniforms).
#pragma once

#include "Common/Basis/Reflection/xMetaClassIdentity.h"
#include "Common/Render/Gl/xGlRenderModule.h"

class xGlslShaderInfo;

class xCGlslRenderModule : public xIGlRenderModule
{
    xMETA_CLASS(xCGlslRenderModule, xIGlRenderModule, 0x019DAAE6);

public:
    static constexpr unsigned c_uTextureUnitTableSize = 2048;

    xCGlslRenderModule();
    ~xCGlslRenderModule() override = default;

    // Clears the bound program, reads "Render" UseLocalBinaryCache and empties
    // the texture-unit table.
    void InitializeModule() override;
    xIMetaClass* GetMetaClass() const override;
    xUInt32 GetClassId() const override;

    xUInt32 GetBoundProgram() const { return m_u32BoundProgram; }
    // -1 (no unit) for a location past the table.
    xInt32 GetTextureUnit(unsigned location) const
    {
        return location < c_uTextureUnitTableSize ? m_ai32TextureUnits[location] : -1;
    }

private:
    void _ClearTextureUnits();

    xUInt32 m_u32BoundProgram = 0;
    xGlslShaderInfo* m_pBoundShaderInfo = nullptr;
    xUInt32 m_u32NextTextureUnit = 0;
    xInt32 m_ai32TextureUnits[c_uTextureUnitTableSize];
    xInt32 m_i32HighestTableIndex = 0;
};
