// The editor of a resource class, registered on the class's meta class
// (xIResource::RegisterResourceFileEditor) for the editor build to open
// references with. The game registers none.
#pragma once

class xCResourceRef;

class xIResourceEditor
{
public:
    virtual ~xIResourceEditor() = default;
    virtual bool CanEdit(xCResourceRef const&) { return false; }
    virtual void Edit(xCResourceRef const&) {}
};
