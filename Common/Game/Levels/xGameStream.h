// The game stream: a level file as a resource of the resource system, for the
// level streamer. It holds the level either as the path of its text file or,
// once cooked, as the level's binary form.
#pragma once

#include "Common/Basis/Reflection/xMetaClassIdentity.h"
#include "Common/Basis/Resources/xLibrary.h"
#include "Common/Basis/Resources/xResource.h"
#include "Common/Basis/Resources/xResourceHandle.h"
#include "Common/Basis/Resources/xRscRequest.h"
#include "Common/Kernel/Streams/xMemoryBinaryStream.h"
#include "Common/Kernel/Strings/xString.h"

class xCMetaClass;
class xCResourceRef;

class xCGameStream : public xIResource
{
    xMETA_CLASS(xCGameStream, xIResource, 0x014C31BFu);

public:
    static void StaticConstructor(xCMetaClass& meta);

    static xCTResourcePtr<xCGameStream> Request(xCResourceRef const& reference, xCRscRequest const& request);

    // The resource's fields, the text path, then (from minor 1) "BufferLen"
    // and the raw "GameStream" bytes.
    bool Serialize(xISerializer& serializer) override;
    // Reads the entry's text level and keeps its cooked binary form, unless
    // the resource came from its cooked file; keeps the entry's path.
    bool LoadFromEntry() override;
    void LoadDefault() override;
    void Unload() override;
    bool UsesCooking() const override { return true; }
    // The cooked file, else (without one) the text level.
    bool LoadFromCooking(xCTStr<char> const& path) override;
    void EstimateMemorySize(unsigned int& ram, unsigned int& vram) const override;

    xCTString<char> const& GetTextPath() const { return m_sTextPath; }
    void SetTextPath(xCTStr<char> const& path) { m_sTextPath = path; }
    xCMemoryBinaryStream& GrabBinaryData() { return m_oBinaryData; }
    xCMemoryBinaryStream const& GetBinaryData() const { return m_oBinaryData; }
    bool HasBinaryData() const { return !m_oBinaryData.GetContent().IsEmpty(); }

private:
    xCTString<char> m_sTextPath;
    xCMemoryBinaryStream m_oBinaryData;
    // Set while the cooked file is being read.
    bool m_bFromCooking = false;
};

extern xCTLibrary<xCGameStream> g_oGameStreamLibrary;
