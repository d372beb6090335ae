// Host stand-in of the device's looper: one per thread, poll() over the file
// descriptors added to it.
#pragma once

#ifdef __cplusplus
extern "C" {
#endif

typedef struct ALooper ALooper;
typedef int (*ALooper_callbackFunc)(int fd, int events, void* data);

enum
{
    ALOOPER_PREPARE_ALLOW_NON_CALLBACKS = 1
};
enum
{
    ALOOPER_POLL_WAKE = -1,
    ALOOPER_POLL_CALLBACK = -2,
    ALOOPER_POLL_TIMEOUT = -3,
    ALOOPER_POLL_ERROR = -4
};
enum
{
    ALOOPER_EVENT_INPUT = 1
};

// The calling thread's looper, made on first call.
ALooper* ALooper_prepare(int opts);
// The calling thread's looper, null before ALooper_prepare.
ALooper* ALooper_forThread(void);
// Watches fd for the events; a ready fd is answered by ident (>= 0) with
// data, or, with a callback (the ident then ignored), the poll calls it
// (answering 0 removes the fd). Adding an fd again replaces it.
int ALooper_addFd(ALooper* looper, int fd, int ident, int events, ALooper_callbackFunc callback, void* data);
int ALooper_removeFd(ALooper* looper, int fd);
// Wakes a poll of the looper from any thread: it answers ALOOPER_POLL_WAKE.
void ALooper_wake(ALooper* looper);
// Waits up to timeoutMillis (-1 forever, 0 not at all) on the calling
// thread's looper: the ident of a ready fd without callback, else
// ALOOPER_POLL_CALLBACK when callbacks ran, ALOOPER_POLL_WAKE, or
// ALOOPER_POLL_TIMEOUT / ERROR.
int ALooper_pollOnce(int timeoutMillis, int* outFd, int* outEvents, void** outData);
// As ALooper_pollOnce, but runs callbacks until the timeout ends or a fd
// without callback is ready: never answers ALOOPER_POLL_CALLBACK.
int ALooper_pollAll(int timeoutMillis, int* outFd, int* outEvents, void** outData);

#ifdef __cplusplus
}
#endif
