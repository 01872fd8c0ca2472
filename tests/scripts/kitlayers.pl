#!/usr/bin/perl
# Checks the kit's two layering rules over a source tree:
#  - a kit file (src/db, src/widgets, src/reports) includes no header of the
#    system layer, and a kit library links none of its libraries;
#  - a kit .cpp/.h holds no Hungarian accented text in a string or character
#    literal: the kit's words go through the text table (texts.cpp), whose
#    defaults are English, and the application installs the Hungarian ones.
# Prints one line per finding and exits 1 when there is any.
# Usage: kitlayers.pl <source root>
use utf8;
use strict;
use warnings;
use File::Find;

my $root = shift or die "usage: $0 <source root>\n";
my @kit = grep { -d "$root/src/$_" } qw(db widgets reports);
my $system = qr/(?:app|data|login|worksheets|admin|masterdata|generic|calendar)/;
my $accented = qr/[áéíóöőúüűÁÉÍÓÖŐÚÜŰ]/;
my $found = 0;
binmode STDOUT, ":encoding(UTF-8)";

sub report { print "$_[0]\n"; $found++; }

for my $dir (@kit) {
    my @files;
    find({ no_chdir => 1, wanted => sub { push @files, $_ if -f && /\.(?:cpp|h|hpp|cc)$/ } }, "$root/src/$dir");
    for my $f (sort @files) {
        open my $h, '<:encoding(UTF-8)', $f or die "$f: $!\n";
        local $/;
        my $s = <$h>;
        close $h;
        (my $rel = $f) =~ s{^\Q$root\E/}{};
        my $isTable = $rel =~ m{/texts\.cpp$};
        my $line = 1;
        # one token at a time: comments are skipped, literals looked into
        while ($s =~ m{\G(?:
                (//[^\n]*)
              | (/\*.*?\*/)
              | ((?:u8|u|U|L)?R"([^(\s]*)\(.*?\)\4")
              | ((?:u8|u|U|L)?"(?:\\.|[^"\\\n])*")
              | ((?:u8|u|U|L)?'(?:\\.|[^'\\\n])*')
              | (\#[ \t]*include[ \t]*[<"][^>"\n]*[>"])
              | ([^"'/\#\n]+|.)
              | (\n)
            )}gcsx) {
            my $tok = $&;
            if (defined $9) { $line++; next; }
            my $lit = $3 // $5 // $6;
            if (defined $lit && !$isTable && $lit =~ $accented) {
                report("$rel:$line: Hungarian text outside the text table: $lit");
            }
            if (defined $7 && $7 =~ m{[<"](?:\.\./)*$system/}) {
                report("$rel:$line: kit file includes a system header: $7");
            }
            $line += ($tok =~ tr/\n//);
        }
    }
    my $cm = "$root/src/$dir/CMakeLists.txt";
    if (-f $cm) {
        open my $h, '<', $cm or die "$cm: $!\n";
        while (<$h>) {
            next if /^\s*#/;
            report("src/$dir/CMakeLists.txt:$.: kit library links the system layer: $1") if /\b(fumaro_$system)\b/;
        }
        close $h;
    }
}
exit($found ? 1 : 0);
