// Host stand-in of the device's expansion-file scanner: the package name,
// version and flags recorded in an expansion image.
#pragma once

#include <stdint.h>

#ifdef __cplusplus
extern "C" {
#endif

typedef struct AObbInfo AObbInfo;

// Null when the file carries no such record.
AObbInfo* AObbScanner_getObbInfo(const char* filename);
void AObbInfo_delete(AObbInfo* obbInfo);
const char* AObbInfo_getPackageName(AObbInfo* obbInfo);
int32_t AObbInfo_getVersion(AObbInfo* obbInfo);
int32_t AObbInfo_getFlags(AObbInfo* obbInfo);

#ifdef __cplusplus
}
#endif
