// Subject and body of the file mail by message type.

#include "shared/qdcroutines.h"

#include <string_view>

namespace {

using Lines = std::vector<std::string>;

// Appended by pSetupEmailSubjectBody when a Mail's closing flag is set; the leading empty line
// leaves a blank line after the body.
const Lines kClosing = {"", "If you have any questions, please contact our customer service.", "",
                        "Thank you,", "Quendar Cabinets, Inc."};
const std::string kPdfNote = "The attached files are in PDF format; any PDF reader opens them.";
const std::string kStatementNote = "The statement is attached in PDF or Excel format; any "
                                   "PDF reader or spreadsheet program opens it.";

// closing defaults to true, so every case built with only a subject and lines gets the closing
// lines; the cases that pass false do not.
struct Mail
{
    std::string subject;
    Lines lines;
    bool closing = true; // the common closing lines follow
};

// A string shorter than the prefix compares unequal, so it does not match.
bool startsWith(const std::string &s, std::string_view prefix)
{
    return s.compare(0, prefix.size(), prefix) == 0;
}

// Exact types are checked first, then prefixes; a type matching nothing gets itself as subject, no
// lines and no closing, so an empty body.
Mail compose(const std::string &type, const std::string &addSub, const std::string &terms,
             const std::string &cod)
{
    const std::string conf = "QDC Conf - " + addSub;
    if (type == "Delivery Schedule")
        return {"Delivery Schedule", {"Attached is your delivery schedule.", kPdfNote}};
    if (type == "FaxMsg")
        return {"Incoming Fax!!!", {"A fax has arrived for you; it is attached."}, false};
    if (type == "Confirmation") {
        Mail m{conf, {"Attached is the confirmation of your order."}};
        // Terms code "14" adds the prepayment line before the PDF note.
        if (terms == "14")
            m.lines.push_back(
                "This order is on prepayment terms: it is scheduled once payment arrives.");
        m.lines.push_back(kPdfNote);
        return m;
    }
    if (type == "ConfirmJobNo")
        return {conf, {"Attached is the confirmation of your job number.", kPdfNote}};
    if (type == "BatchConfirm")
        return {"QDC Confirmation Batch",
                {"Attached are the confirmations of your orders.", kPdfNote}};
    if (type == "BatchInvoice")
        return {"QDC Invoice Batch", {"Attached are your invoices.", kPdfNote}};
    if (type == "DupInvoice")
        return {"QDC Invoice", {"Attached is a copy of your invoice.", kPdfNote}};
    if (type == "PastInvoice")
        return {"QDC Invoice - Past Due",
                {"Attached is an invoice that is past due; please arrange its payment.", kPdfNote}};
    // A non-empty addSub replaces the subject of the three delivery types.
    if (type == "Delivery" || type == "DELIVERY" || type == "DELIVERY-CDS")
        return {addSub.empty() ? "QDC Delivery Confirmation" : addSub,
                {"Attached is the confirmation of your delivery.", kPdfNote}};
    if (type == "Pick-Up")
        return {"QDC Pick-Up Confirmation",
                {"Attached is the confirmation of your pick-up.", kPdfNote}};
    if (type == "COD")
        return {"QDC COD Confirmation",
                {"Attached is the confirmation of your COD delivery.", kPdfNote}};
    if (type == "CreditCard")
        return {"QDC Credit Card Confirmation",
                {"Attached is the receipt of your credit card payment.", kPdfNote}};
    // Only the part before the first "-" is compared: "QDC Statement" and "QDC Statement-May" both
    // match, and the whole type becomes the subject.
    if (type.substr(0, type.find('-')) == "QDC Statement")
        return {type, {"Attached is your statement.", kStatementNote}};
    if (startsWith(type, "QDC PO"))
        return {type,
                {"Attached is our purchase order.", "Please confirm its receipt by reply."},
                false};
    // The body is the customer COD text handed in as cod.
    if (startsWith(type, "COD Truck"))
        return {type, {cod}, false};
    if (startsWith(type, "REG Truck"))
        return {type, {"Your order goes out on our regular truck."}, false};
    return {type, {}, false};
}

} // namespace

// Text and HTML bodies and the attachments are cleared, then each line is added with "\n":
// "FaxMsg" gives subject "Incoming Fax!!!" and one body line, without the closing.
void TDMQDCRoutines::pSetupEmailSubjectBody(const std::string &InType, const std::string &InAddSub,
                                            const std::string &InTermsCode)
{
    Mail mail = compose(InType, InAddSub, InTermsCode, m_custCOD);
    if (mail.closing)
        mail.lines.insert(mail.lines.end(), kClosing.begin(), kClosing.end());
    wsMsg.subject = mail.subject;
    wsMsg.textBody.clear();
    wsMsg.htmlBody.clear();
    wsMsg.attachments.clear();
    for (const std::string &line : mail.lines)
        wsMsg.textBody += line + "\n";
}
