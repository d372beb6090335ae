// Host stand-in of the device's asset manager: the package's assets are read
// from a folder that the host names (see xHost/xHostAndroid.h).
#pragma once

#include <sys/types.h>

#ifdef __cplusplus
extern "C" {
#endif

typedef struct AAssetManager AAssetManager;
typedef struct AAsset AAsset;
typedef struct AAssetDir AAssetDir;

// Access hints; the stand-in reads every asset the same way.
enum
{
    AASSET_MODE_UNKNOWN = 0,
    AASSET_MODE_RANDOM = 1,
    AASSET_MODE_STREAMING = 2,
    AASSET_MODE_BUFFER = 3
};

// Opens an asset by its name inside the package ("Data/a.xt"); null when it
// does not exist or is a folder.
AAsset* AAssetManager_open(AAssetManager* manager, const char* filename, int mode);
// Up to count bytes; 0 at the end, a negative value on error.
int AAsset_read(AAsset* asset, void* buffer, size_t count);
// whence is SEEK_SET, SEEK_CUR or SEEK_END; the new position, or -1 when it
// would leave [0, length].
off_t AAsset_seek(AAsset* asset, off_t offset, int whence);
off_t AAsset_getLength(AAsset* asset);
off_t AAsset_getRemainingLength(AAsset* asset);
void AAsset_close(AAsset* asset);

// Lists the files (not the sub-folders) of an asset folder, "" for the root;
// null when the folder does not exist.
AAssetDir* AAssetManager_openDir(AAssetManager* manager, const char* dirName);
// The next file name, null after the last.
const char* AAssetDir_getNextFileName(AAssetDir* assetDir);
void AAssetDir_close(AAssetDir* assetDir);

#ifdef __cplusplus
}
#endif
