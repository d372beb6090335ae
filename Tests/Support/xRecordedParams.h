// A parameter reader for the recording render module: the modified
// parameters of a set, in the set's order, with their values as floats
// (a matrix row by row, an array its set elements, a texture 1 when set).
#pragma once

#include "Tests/Support/xRecordingRenderModule.h"

#include <vector>

class xCShaderParamSet;

namespace xRenderTest
{
void xReadModifiedParams(xCShaderParamSet const& set, std::vector<xSParamUpload>& out);
// The upload of the id in the call, or null.
xSParamUpload const* xFindUpload(xSRenderCall const& call, xUInt32 id);
} // namespace xRenderTest
