#!/usr/bin/perl
# ntx_dump.pl FILE TYPE: prints every entry of an .NTX index in index order as
# "key<TAB>record number" lines, read by the independent XBase::Index reader.
# TYPE is C for character keys, N for numeric ones (printed as numbers).
use strict;
use warnings;
use XBase::Index;

my ($file, $type) = @ARGV;
my $index = XBase::Index->new($file, type => $type)
  or die "cannot read $file: " . XBase::Index->errstr . "\n";
$index->prepare_select;
while (my ($key, $recno) = $index->fetch) {
  print "$key\t$recno\n";
}
