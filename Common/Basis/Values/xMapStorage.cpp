// The map storages the editor memos are made of.
#include "Common/Basis/Values/xMapStorage.h"

template class xCTMapStorage<xCTString<char>, bool>;
template class xCTMapStorage<unsigned int, bool>;
