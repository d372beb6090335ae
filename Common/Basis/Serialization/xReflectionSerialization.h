// Field-by-field serialisation of a class value through reflection: for each
// data attribute its member id, its type identity and its value or values,
// so that loading can skip fields that no longer exist and values beyond a
// field's current size.
#pragma once

class xCSubject;
class xIMetaAttribute;
class xIMetaField;
class xIMetaType;
class xISerializer;

namespace xReflectionSerialization
{
// SaveFields when the serializer is saving, else LoadFields.
bool SerializeFields(xISerializer& serializer, xCSubject const& subject);
// The subject must be a class value; false otherwise, with nothing written.
bool SaveFields(xISerializer& serializer, xCSubject const& subject);
bool SaveField(xISerializer& serializer, xCSubject const& subject, xIMetaField const& field);
bool LoadFields(xISerializer& serializer, xCSubject const& subject);
// One field record; an unknown field of a known type is read and dropped.
bool LoadField(xISerializer& serializer, xCSubject const& subject);
// count values into the attribute of object, the surplus read and dropped.
bool LoadAttributeValues(xISerializer& serializer, xIMetaAttribute const& attribute, void* object, unsigned count);
// Reads count values of the type and drops them.
bool LoadDummyValues(xISerializer& serializer, xIMetaType const& type, unsigned count);
} // namespace xReflectionSerialization
