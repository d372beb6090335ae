// Registration of the resource-exporter base.
#include "Common/Math/Meshes/xResourceExporter.h"

xREGISTER_CLASS(xIResourceExporter);
