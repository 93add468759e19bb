// The XML reader module: libxml2, loaded on first use.

#include "modules/XmlModule.h"

#include <QtGlobal>

namespace {

void freeMemory(void* memory)
{
    xmlFree(memory);
}

const darvo::modules::XmlTable table{
    darvo::modules::XmlTable::Version,
    &::xmlReadFile,
    &::xmlFreeDoc,
    &::xmlDocGetRootElement,
    &::xmlNodeGetContent,
    &::xmlGetProp,
    &freeMemory,
};

} // namespace

extern "C" Q_DECL_EXPORT const void* darvo_xml_api()
{
    return &table;
}
