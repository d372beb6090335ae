// Image processors: reflected filters that a texture cooker applies to a
// source image and its mips before the texture is stored. They read their
// limits from the cooking settings; each is reachable by its class id.
#pragma once

#include "Common/Basis/Reflection/xMetaClassIdentity.h"
#include "Common/Kernel/Strings/xString.h"
#include "Common/Kernel/xTypes/xTypes.h"

class xCConfigFileSet;
class xCImage;
class xCMetaClass;
class xIMetaClass;

struct xSImageProcessorParams
{
    // The section of the settings a processor reads its own keys from.
    xCTString<char> m_sSectionName;
    // May be null.
    xCConfigFileSet const* m_pSettings = nullptr;
};

struct xSImageProcessorOutput
{
    enum : xUInt32
    {
        // The alpha channel was moved to the lower half of the image.
        eAlphaInLowerHalf = 1u << 0
    };
    xUInt32 m_u32Flags = 0;
};

class xIImageProcessor
{
    xMETA_ABSTRACT_CLASS(xIImageProcessor, xCNullClass, 0x0CFA24D3u);

public:
    virtual xIMetaClass* GetMetaClass() const;
    virtual xUInt32 GetClassId() const;
    virtual ~xIImageProcessor() = default;
    // Changes the image in place.
    virtual void ProcessFullImage(xCImage& image, xSImageProcessorParams const& params, xSImageProcessorOutput& output) = 0;
    // Changes the mip in place; the full image is the source it was made from.
    virtual void ProcessMip(xCImage const& fullImage, xCImage& mip, unsigned level, xSImageProcessorParams const& params) = 0;
};

#define _xIMAGE_PROCESSOR_CLASS(xClass, u32ClassId)                                                                    \
    class xClass : public xIImageProcessor                                                                             \
    {                                                                                                                  \
        xMETA_CLASS(xClass, xIImageProcessor, u32ClassId);                                                             \
                                                                                                                       \
    public:                                                                                                            \
        xIMetaClass* GetMetaClass() const override;                                                                    \
        xUInt32 GetClassId() const override { return c_u32MetaClassId; }                                               \
        void ProcessFullImage(xCImage& image, xSImageProcessorParams const& params,                                    \
                              xSImageProcessorOutput& output) override;                                                \
        void ProcessMip(xCImage const& fullImage, xCImage& mip, unsigned level,                                        \
                        xSImageProcessorParams const& params) override;                                                \
    }

// Pads to a square power-of-two canvas: transparent black when any pixel is
// not opaque, else opaque black. Mips are left alone.
_xIMAGE_PROCESSOR_CLASS(xCBlitSqPow2ImageProcessor, 0x0D148D7Au);
// Stretches to a square power-of-two size. Mips are left alone.
_xIMAGE_PROCESSOR_CLASS(xCStretchSqPow2ImageProcessor, 0x0D148D79u);
// Moves alpha to a grey lower half of twice the height; mips become opaque.
_xIMAGE_PROCESSOR_CLASS(xCSplitAlphaChannelYImageProcessor, 0x0DE1E15Fu);
// Every alpha becomes 255, in the image and its mips.
_xIMAGE_PROCESSOR_CLASS(xCOpacifyImageProcessor, 0x0D148D78u);
// Limits the width to the section's "MaxWidth" keeping the aspect; mips
// shrink in proportion.
_xIMAGE_PROCESSOR_CLASS(xCMaxSizeImageProcessor, 0x0D146A4Cu);
// Changes nothing.
_xIMAGE_PROCESSOR_CLASS(xCLogImageProcessor, 0x0CFA26AFu);

#undef _xIMAGE_PROCESSOR_CLASS

// The side of the square power-of-two canvas of the Blit and Stretch
// processors for an image of that size: the larger side within SizeMin and
// SizeMax of section "xCStretchSqPow2ImageProcessor", rounded up to a power of two.
unsigned _xGetSqPow2ImageSide(unsigned width, unsigned height, xSImageProcessorParams const& params);
