// Host stand-in of the device's storage manager: mounting and unmounting
// expansion images with a key, answered through a callback on a thread of the
// storage manager. An image on the host is a folder (see xHost/xHostStorage.h).
#pragma once

#include <stdint.h>

#ifdef __cplusplus
extern "C" {
#endif

typedef struct AStorageManager AStorageManager;

// States given to the callbacks.
enum
{
    AOBB_STATE_MOUNTED = 1,
    AOBB_STATE_UNMOUNTED = 2,
    AOBB_STATE_ERROR_INTERNAL = 20,
    AOBB_STATE_ERROR_COULD_NOT_MOUNT = 21,
    AOBB_STATE_ERROR_COULD_NOT_UNMOUNT = 22,
    AOBB_STATE_ERROR_NOT_MOUNTED = 23,
    AOBB_STATE_ERROR_ALREADY_MOUNTED = 24,
    AOBB_STATE_ERROR_PERMISSION_DENIED = 25
};

typedef void (*AStorageManager_obbCallbackFunc)(const char* filename, const int32_t state, void* data);

// Null when the storage service cannot be reached.
AStorageManager* AStorageManager_new(void);
void AStorageManager_delete(AStorageManager* manager);

// Ask for a mount or an unmount; the callback tells the outcome later, on
// another thread, with the file name as given.
void AStorageManager_mountObb(AStorageManager* manager, const char* filename, const char* key,
                              AStorageManager_obbCallbackFunc callback, void* data);
void AStorageManager_unmountObb(AStorageManager* manager, const char* filename, const int force,
                                AStorageManager_obbCallbackFunc callback, void* data);
// 1 when the image is mounted, else 0.
int AStorageManager_isObbMounted(AStorageManager* manager, const char* filename);
// The folder where the image is mounted; null when it is not. The text stays
// valid until the image is unmounted.
const char* AStorageManager_getMountedObbPath(AStorageManager* manager, const char* filename);

#ifdef __cplusplus
}
#endif
