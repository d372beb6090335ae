// Host stand-in of the device's system properties: the read the game makes
// of a debug setting ("adb shell setprop NAME VALUE" on a device).
#pragma once

#ifdef __cplusplus
extern "C" {
#endif

// A value's room, its terminating zero included.
#define PROP_VALUE_MAX 92

// Copies the property's value into value (at least PROP_VALUE_MAX bytes) and
// returns its length; an unset property gives "" and 0.
int __system_property_get(const char* name, char* value);

#ifdef __cplusplus
}
#endif
