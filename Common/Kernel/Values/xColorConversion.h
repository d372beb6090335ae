// Pixel conversion of video frames: planar YUV 4:2:0 into 32-bit RGBA.
#pragma once

namespace xColorConversion
{
// One chroma sample per 2 × 2 luma samples; pitches are in bytes. Nothing is
// written when width / 2 or height / 2 is 0; with an odd width or height the
// last column or row is left as it is.
void YUV2RGBA420_32(unsigned char* dst, unsigned char const* y, unsigned char const* u, unsigned char const* v,
                    unsigned int width, unsigned int height, unsigned int dstPitch, unsigned int yPitch,
                    unsigned int uvPitch);
} // namespace xColorConversion
