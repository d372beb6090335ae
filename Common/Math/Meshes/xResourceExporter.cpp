// Registration of the resource-exporter base.
#include "Common/Math/Meshes/xResourceExporter.h"

#include "Common/Basis/Reflection/xRegisterClass.h"

xREGISTER_CLASS(xIResourceExporter);
