// Registration of the resource-exporter base.
#include "Common/Math/xResourceExporter.h"

xREGISTER_CLASS(xIResourceExporter);
