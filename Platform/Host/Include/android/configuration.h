// Host stand-in of the device's configuration: the values the host gives the
// package (see xHost/xHostAndroid.h); all read back unchanged.
#pragma once

#include <android/asset_manager.h>
#include <stdint.h>

#ifdef __cplusplus
extern "C" {
#endif

typedef struct AConfiguration AConfiguration;

AConfiguration* AConfiguration_new(void);
void AConfiguration_delete(AConfiguration* config);
// Fills the configuration with the host's values for the package.
void AConfiguration_fromAssetManager(AConfiguration* out, AAssetManager* am);

int32_t AConfiguration_getMcc(AConfiguration* config);
int32_t AConfiguration_getMnc(AConfiguration* config);
// Two letters each, not zero-terminated.
void AConfiguration_getLanguage(AConfiguration* config, char* outLanguage);
void AConfiguration_getCountry(AConfiguration* config, char* outCountry);
int32_t AConfiguration_getOrientation(AConfiguration* config);
int32_t AConfiguration_getTouchscreen(AConfiguration* config);
int32_t AConfiguration_getDensity(AConfiguration* config);
int32_t AConfiguration_getKeyboard(AConfiguration* config);
int32_t AConfiguration_getNavigation(AConfiguration* config);
int32_t AConfiguration_getKeysHidden(AConfiguration* config);
int32_t AConfiguration_getNavHidden(AConfiguration* config);
int32_t AConfiguration_getSdkVersion(AConfiguration* config);
int32_t AConfiguration_getScreenSize(AConfiguration* config);
int32_t AConfiguration_getScreenLong(AConfiguration* config);
int32_t AConfiguration_getUiModeType(AConfiguration* config);
int32_t AConfiguration_getUiModeNight(AConfiguration* config);

#ifdef __cplusplus
}
#endif
