// The start-up hooks registered with the small engine objects, and the
// helper that files sample and test classes under their categories.
#pragma once

class xIMetaClass;

void _xLoadFbxDynamicModule(bool start);
void _xRegisterImportersIntoClasses(bool start);
void _xGameBuildInfos(bool start);
void _xSetAllSampleTestGoClassIcon(bool start);

// A class named with "Sample" (else "Test") still in the default category
// goes to the Sample (Test) category and takes the test icon; others stay.
void _xSetSampleTestGoClassIcons(xIMetaClass& metaClass);
