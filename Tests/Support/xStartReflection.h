// Runs the reflection start-up passes once per test, bench or fuzz program.
#pragma once

// Sorts the start-up registry and invokes the class registration bands. The flag
// is set first so a call made from inside the passes returns at once.
void xStartReflectionForTests();
