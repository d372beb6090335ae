// The text resource: the resource of "*.gm" files, which holds the file path
// of its archive entry for the code that reads the file itself, and its library.
#pragma once

#include "Common/Basis/Reflection/xMetaClassIdentity.h"
#include "Common/Basis/Resources/xLibrary.h"
#include "Common/Basis/Resources/xResource.h"
#include "Common/Basis/Resources/xResourceHandle.h"
#include "Common/Basis/Resources/xRscRequest.h"
#include "Common/Kernel/Strings/xString.h"

class xCResourceRef;
class xCMetaClass;

class xCTextStream : public xIResource
{
    xMETA_CLASS(xCTextStream, xIResource, 22016548);

public:
    static void StaticConstructor(xCMetaClass& meta);

    static xCTResourcePtr<xCTextStream> Request(xCResourceRef const& reference, xCRscRequest const& request);

    // The entry's file path once loaded; empty for default content.
    xCTString<char> const& GetText() const { return m_sText; }

    bool LoadFromEntry() override;
    void LoadDefault() override;
    void Unload() override;

private:
    xCTString<char> m_sText;
};

extern xCTLibrary<xCTextStream> g_oScriptStreamLibrary;
