// Host stand-in of the device's native window: what the launcher's window
// gives EGL, and the buffer geometry the engine sets on it.
#pragma once

#include <stdint.h>

#ifdef __cplusplus
extern "C" {
#endif

typedef struct ANativeWindow ANativeWindow;

// 0 on success. A size of 0 by 0 keeps the window's own size.
int32_t ANativeWindow_setBuffersGeometry(ANativeWindow* window, int32_t width, int32_t height, int32_t format);
// The window's current size in pixels; negative for no window.
int32_t ANativeWindow_getWidth(ANativeWindow* window);
int32_t ANativeWindow_getHeight(ANativeWindow* window);

#ifdef __cplusplus
}
#endif
