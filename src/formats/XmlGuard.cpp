// SPDX-License-Identifier: MIT
#include "XmlGuard.h"

#include "Bank.h"

#include <QXmlStreamReader>

namespace Formats {

TXmlBytes::TXmlBytes(const QByteArray& bytes)
{
    FBuffer.setData(bytes);
    FBuffer.open(QIODevice::ReadOnly);
}

bool TXmlGuard::ReadDocumentElement()
{
    while (!FXml.atEnd()) {
        const QXmlStreamReader::TokenType token = FXml.readNext();
        if (token == QXmlStreamReader::DTD && !CheckEntities())
            return false;
        if (token == QXmlStreamReader::StartElement)
            return true;
    }
    return false;
}

bool TXmlGuard::CheckEntities()
{
    const int line = static_cast<int>(FXml.lineNumber());
    for (const QXmlStreamEntityDeclaration& entity : FXml.entityDeclarations()) {
        if (entity.systemId().isEmpty() && entity.publicId().isEmpty()) {
            FRefused = true;
            FBank.Stop(line, TReason::DeclaredEntity, entity.name().toString());
            return false;
        }
    }
    for (const QXmlStreamEntityDeclaration& entity : FXml.entityDeclarations()) {
        const QStringView where = entity.systemId().isEmpty() ? entity.publicId() : entity.systemId();
        FBank.Warn(line, TReason::ExternalEntity, {}, entity.name().toString() + QLatin1Char(' ') + where.toString());
    }
    return true;
}

void TXmlGuard::Finish()
{
    if (FXml.hasError() && !FRefused)
        FBank.Warn(static_cast<int>(FXml.lineNumber()), TReason::NotWellFormed, {}, FXml.errorString());
}

} // namespace Formats
