// The check a downloaded install passes before it starts: a statement of exactly four lines,
// each of which must name this release, signed by the maker's key.

#include "platform/os/signature.h"
#include "tests/fixtures/scratch_dir.h"
#include "tests/fixtures/signing_key.h"

#include <gtest/gtest.h>

#include <fstream>

namespace {

using fixtures::SigningKey;

// The bytes written as VPSetup.run; a good statement's SHA256 line carries their SHA-256.
const std::string kContent = "the install";

class SignatureTest : public ::testing::Test
{
protected:
    // Each test gets a fresh scratch folder, and the install is written once when the fixture is
    // built; only the .sig file changes between cases.
    SignatureTest() { std::ofstream(m_dir / "VPSetup.run", std::ios::binary) << kContent; }

    // The check of VPSetup.run, announced as 2.1 on price version AD, against `sig`.
    bool verify(const std::string &sig, std::string *reason, const std::string &key = "")
    {
        // The signature file is overwritten on each call, so every case in a loop is checked
        // against its own signature alone.
        std::ofstream(m_dir / "VPSetup.run.sig", std::ios::binary) << sig;
        // An empty key argument means the fixture's own public key; any other string reaches
        // verifyRelease unchanged, which is how the key cases below get their refusal.
        return os::verifyRelease(m_dir / "VPSetup.run", m_dir / "VPSetup.run.sig",
                                 {"VPSetup.run", "2.1", "AD"},
                                 key.empty() ? m_key.publicBase64() : key, reason);
    }

    fixtures::ScratchDir m_dir;
    // A new key pair for each test; a separately built SigningKey is a different key, so its
    // signature must be refused.
    SigningKey m_key;
};

// Each of the four lines counts, nothing may stand beside them, and only the maker's key
// signs: one changed line, one added or one left out is refused with its reason.
TEST_F(SignatureTest, EachOfTheFourLinesCountsAndNoOtherMay)
{
    const std::string hash = SigningKey::sha256(kContent);
    const std::string name = "FileName=VPSetup.run\n", program = "ProgramVersion=2.1\n",
                      price = "VersionData=AD\n", sha = "SHA256=" + hash + "\n";
    // The single reason for any statement that is not exactly the four keys in this order: extra,
    // missing, repeated, reordered or misnamed lines all get it.
    const char *const notOne = "the signature file is not a signature";
    // The reported version joins the program and price versions with nothing between them. So 2.0
    // with AD reads "2.0AD", and an empty ProgramVersion reads "AD": an empty value counts as
    // another version, not as a malformed statement.
    const struct
    {
        const char *name;
        std::string statement;
        const char *reason; // empty: accepted
    } cases[] = {
        {"the release", name + program + price + sha, ""},
        {"another file", "FileName=VPOld.run\n" + program + price + sha,
         "the signature is for another file (VPOld.run)"},
        {"another program version", name + "ProgramVersion=2.0\n" + price + sha,
         "the signature is for another version (2.0AD)"},
        {"another price version of the same program version",
         name + program + "VersionData=AC\n" + sha, "the signature is for another version (2.1AC)"},
        {"other content", name + program + price + "SHA256=" + SigningKey::sha256("other") + "\n",
         "the file is not the one that was signed"},
        {"a fifth line after the four", name + program + price + sha + "Also=2.0\n", notOne},
        {"a line before the four", "Note=x\n" + name + program + price + sha, notOne},
        {"a line repeated", name + program + program + price + sha, notOne},
        {"a line left out", name + program + sha, notOne},
        {"the lines in another order", program + name + price + sha, notOne},
        {"an empty value", name + "ProgramVersion=\n" + price + sha,
         "the signature is for another version (AD)"},
        {"a key with a suffix", name + "ProgramVersionX=2.1\n" + price + sha, notOne},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        std::string reason;
        // Only the empty reason makes `*c.reason == 0` true, so only "the release" may verify.
        // Every statement here is signed with the fixture's key, so each refusal comes from what
        // the statement says.
        EXPECT_EQ(verify(m_key.signStatement(c.statement), &reason), *c.reason == 0);
        EXPECT_EQ(reason, c.reason);
    }
}

TEST_F(SignatureTest, OnlyTheMakersKeySignsAndASignatureMustBeOne)
{
    // A correct statement for this release, so every case below fails on the signature, its size
    // or the key alone.
    const std::string statement = SigningKey::statement("VPSetup.run", "2.1", "AD", kContent);
    const std::string good = m_key.signStatement(statement);
    std::string tampered = good;
    // Writing 'A' over the 'A' of the first "AD" leaves it unchanged. The second find therefore
    // lands on the same place and turns it into "AC", after the signature was made.
    tampered[tampered.find("AD")] = 'A';
    tampered[tampered.find("AD") + 1] = 'C';
    // "no key set" passes " " rather than "", because verify treats an empty key as the fixture's
    // own key.
    const struct
    {
        const char *name;
        std::string sig, key;
        const char *reason;
    } cases[] = {
        {"another key", SigningKey().signStatement(statement), "",
         "the signature does not match its statement"},
        {"a statement changed after signing", tampered, "",
         "the signature does not match its statement"},
        {"no signature line", statement, "", "the signature file is not a signature"},
        {"a signature cut short", good.substr(0, good.size() - 5) + "\n", "",
         "the signature file is not a signature"},
        {"larger than a statement", good + std::string(4096, '\n'), "",
         "the signature file is too large to be one"},
        {"no key set", good, " ", "no valid signing key is set"},
        {"a key that is not one", good, std::string(43, 'A') + "=" + "A",
         "no valid signing key is set"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        std::string reason;
        EXPECT_FALSE(verify(c.sig, &reason, c.key));
        EXPECT_EQ(reason, c.reason);
    }
    std::string reason;
    // Removes the file the last case wrote; verifyRelease is called directly because verify would
    // write the file again.
    std::filesystem::remove(m_dir / "VPSetup.run.sig");
    EXPECT_FALSE(os::verifyRelease(m_dir / "VPSetup.run", m_dir / "VPSetup.run.sig",
                                   {"VPSetup.run", "2.1", "AD"}, m_key.publicBase64(), &reason));
    EXPECT_EQ(reason, "the signature file is missing");
}

} // namespace
